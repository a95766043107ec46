import java.util.Scanner;

public class Main {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.in);
        int n = Scanner.nextInt();
        System.out.println(n);
    }
}
