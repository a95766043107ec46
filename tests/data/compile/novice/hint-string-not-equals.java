import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.in);
        String word = sc.nextLine();
        while (word != "стоп") {
            word = sc.nextLine();
        }
    }
}
