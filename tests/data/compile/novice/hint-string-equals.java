import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.in);
        String answer = sc.nextLine();
        if (answer == "да") {
            System.out.println("Хорошо");
        }
    }
}
